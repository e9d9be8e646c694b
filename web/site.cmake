# Fills SITE with the static folder that any web server can hand out. Run by the build with -P, given
# SITE, PAGE (this folder), PROGRAM (the program's folder), CONTENT (where the packages, the PNG icons and the
# cutting tool lie), PARTS (how the packages are cut into the parts that the page fetches) and SOURCES (the
# project, whose code's texts the cut font must be able to write).

set(page_files index.html inflate.js loader.js page.js cover.svg manifest.webmanifest icon.svg)
file(MAKE_DIRECTORY ${SITE})
list(TRANSFORM page_files PREPEND ${PAGE}/ OUTPUT_VARIABLE page_paths)
file(COPY ${page_paths} DESTINATION ${SITE})
set(screenshots packing.png castle.png)
file(COPY ${CONTENT}/icon-192.png ${CONTENT}/icon-512.png ${CONTENT}/icon-maskable-512.png DESTINATION ${SITE})
# The README's pictures of the game are what an install offers to show of it.
list(TRANSFORM screenshots PREPEND ${PAGE}/../docs/pictures/ OUTPUT_VARIABLE pictures)
file(COPY ${pictures} DESTINATION ${SITE})

# gzip FROM TO: TO is FROM compressed, made again only when FROM is newer.
function(gzip from to)
    if(NOT EXISTS ${to} OR ${from} IS_NEWER_THAN ${to})
        execute_process(COMMAND gzip -9 --no-name --stdout ${from} OUTPUT_FILE ${to}.new COMMAND_ERROR_IS_FATAL ANY)
        file(RENAME ${to}.new ${to})
    endif()
endfunction()

# The program and the content travel compressed, and the page unpacks them as they come.
gzip(${PROGRAM}/mirel-pinewood.js ${SITE}/mirel-pinewood.js.gz)
gzip(${PROGRAM}/mirel-pinewood.wasm ${SITE}/mirel-pinewood.wasm.gz)
set(parts ${SITE}-parts)
execute_process(COMMAND ${CONTENT}/pinewood-cut ${PARTS} ${CONTENT} ${SOURCES} ${parts} OUTPUT_VARIABLE cut
                COMMAND_ERROR_IS_FATAL ANY)
string(STRIP "${cut}" cut)
string(REPLACE "\n" ";" cut "${cut}")
file(COPY ${parts}/parts.json DESTINATION ${SITE})
file(GLOB gone ${SITE}/*.pack.gz ${SITE}/*.pack ${SITE}/mirel-pinewood.js ${SITE}/mirel-pinewood.wasm)
set(part_files "")
foreach(part IN LISTS cut)
    gzip(${parts}/${part} ${SITE}/${part}.gz)
    list(REMOVE_ITEM gone ${SITE}/${part}.gz)
    list(APPEND part_files ${part}.gz)
endforeach()
if(gone)
    file(REMOVE ${gone})
endif()

# The first visit's files, which the service worker keeps at once; it keeps each part once it has come.
set(first_files ${page_files} mirel-pinewood.js.gz mirel-pinewood.wasm.gz parts.json VAVClass.pack.gz)
# The service worker's name for this build changes with any file.
set(hashes "")
foreach(file IN LISTS page_files part_files ITEMS mirel-pinewood.js.gz mirel-pinewood.wasm.gz parts.json
             icon-192.png icon-512.png icon-maskable-512.png ${screenshots})
    file(SHA256 ${SITE}/${file} hash)
    string(APPEND hashes ${hash})
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 VERSION)
list(TRANSFORM first_files REPLACE "(.+)" "'\\1'")
string(JOIN ", " FIRST_FILES "'./'" ${first_files})
configure_file(${PAGE}/sw.js.in ${SITE}/sw.js @ONLY)
