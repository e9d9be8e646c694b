# Fills SITE with the static folder that any web server can hand out. Run by the build with -P, given
# SITE, PAGE (this folder), PROGRAM (the program's folder) and CONTENT (where the packages and the PNG icons lie).

set(first_files index.html page.js manifest.webmanifest icon.svg mirel-pinewood.js mirel-pinewood.wasm VAVClass.pack.gz)
set(screenshots packing.png castle.png)
set(later_files icon-192.png icon-512.png icon-maskable-512.png ${screenshots} SelectionScreen.pack.gz Bramblet.pack.gz
                Zazezuz4.pack.gz)
file(MAKE_DIRECTORY ${SITE})
file(COPY ${PAGE}/index.html ${PAGE}/page.js ${PAGE}/manifest.webmanifest ${PAGE}/icon.svg DESTINATION ${SITE})
file(COPY ${CONTENT}/icon-192.png ${CONTENT}/icon-512.png ${CONTENT}/icon-maskable-512.png DESTINATION ${SITE})
# The README's pictures of the game are what an install offers to show of it.
list(TRANSFORM screenshots PREPEND ${PAGE}/../docs/pictures/ OUTPUT_VARIABLE pictures)
file(COPY ${pictures} DESTINATION ${SITE})
file(COPY ${PROGRAM}/mirel-pinewood.js ${PROGRAM}/mirel-pinewood.wasm DESTINATION ${SITE})
# The packages are kept compressed, and the program unpacks each when it has come.
foreach(package IN ITEMS VAVClass SelectionScreen Bramblet Zazezuz4)
    set(packed ${SITE}/${package}.pack.gz)
    if(NOT EXISTS ${packed} OR ${CONTENT}/${package}.pack IS_NEWER_THAN ${packed})
        execute_process(COMMAND gzip -9 --no-name --stdout ${CONTENT}/${package}.pack OUTPUT_FILE ${packed}.new
                        COMMAND_ERROR_IS_FATAL ANY)
        file(RENAME ${packed}.new ${packed})
    endif()
    file(REMOVE ${SITE}/${package}.pack)
endforeach()

# The service worker's name for this build changes with any file.
set(hashes "")
foreach(file IN LISTS first_files later_files)
    file(SHA256 ${SITE}/${file} hash)
    string(APPEND hashes ${hash})
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 VERSION)
list(TRANSFORM first_files REPLACE "(.+)" "'\\1'")
string(JOIN ", " FIRST_FILES "'./'" ${first_files})
configure_file(${PAGE}/sw.js.in ${SITE}/sw.js @ONLY)
