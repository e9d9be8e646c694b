# cmake -DLIBRARY=FILE -P LibraryDigest.cmake: writes FILE.sha256 beside a module's library, as sha256sum
# writes it. The game loads the library only if its bytes still have that digest, so it is written again
# wherever the library is changed after it is linked, as it is when it is installed stripped.
file(SHA256 "${LIBRARY}" digest)
get_filename_component(name "${LIBRARY}" NAME)
file(WRITE "${LIBRARY}.sha256" "${digest}  ${name}\n")
