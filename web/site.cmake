# Fills SITE with the static folder that any web server can hand out. Run by the build with -P, given
# SITE, PAGE (this folder), PROGRAM (the program's folder) and CONTENT (where the packages lie).

set(first_files index.html page.js manifest.webmanifest icon.svg mirel-pinewood.js mirel-pinewood.wasm VAVClass.pack)
set(later_files SelectionScreen.pack Bramblet.pack Zazezuz4.pack)
file(MAKE_DIRECTORY ${SITE})
file(COPY ${PAGE}/index.html ${PAGE}/page.js ${PAGE}/manifest.webmanifest ${PAGE}/icon.svg DESTINATION ${SITE})
file(COPY ${PROGRAM}/mirel-pinewood.js ${PROGRAM}/mirel-pinewood.wasm DESTINATION ${SITE})
foreach(package IN ITEMS VAVClass SelectionScreen Bramblet Zazezuz4)
    file(COPY ${CONTENT}/${package}.pack DESTINATION ${SITE})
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
