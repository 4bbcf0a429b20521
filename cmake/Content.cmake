# What the game reads at run time stands beside the programs: content/, and the fonts with their licence.
# An installed game has the same folders in share/halvorn.
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/content ${PROJECT_BINARY_DIR}/content SYMBOLIC)

find_path(FONT_FOLDER Play-Regular.ttf PATHS /usr/share/fonts PATH_SUFFIXES truetype/play REQUIRED)
file(COPY ${FONT_FOLDER}/Play-Regular.ttf ${FONT_FOLDER}/Play-Bold.ttf DESTINATION ${PROJECT_BINARY_DIR}/fonts)
find_file(FONT_LICENCE copyright PATHS /usr/share/doc/fonts-play NO_DEFAULT_PATH REQUIRED)
configure_file(${FONT_LICENCE} fonts/LICENCE COPYONLY)

# Everything that must be made before a program can run.
add_custom_target(content)

set(installed_data ${CMAKE_INSTALL_DATADIR}/halvorn)
if(TARGET halvorn)
    install(TARGETS halvorn)
endif()
install(DIRECTORY content ${PROJECT_BINARY_DIR}/fonts DESTINATION ${installed_data})

set_property(SOURCE src/engine/storage/Folders.cpp PROPERTY COMPILE_DEFINITIONS
    HALVORN_INSTALLED_DATA="../${installed_data}")
set_property(SOURCE src/core/shell/Version.cpp PROPERTY COMPILE_DEFINITIONS HALVORN_VERSION="${PROJECT_VERSION}")
