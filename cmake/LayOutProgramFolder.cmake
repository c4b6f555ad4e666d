# Copies the shipped language files, templates and sample documents into the program folder.
# Run at every build; files are copied only when they differ.
file(MAKE_DIRECTORY ${DEST}/languages)
file(GLOB languages ${SRC}/languages/Lang_*.txt)
file(GLOB templates ${SRC}/templates/*)
file(GLOB samples ${SRC}/samples/*)
foreach(f ${languages})
    file(COPY ${f} DESTINATION ${DEST}/languages)
endforeach()
foreach(f ${templates} ${samples})
    file(COPY ${f} DESTINATION ${DEST})
endforeach()
