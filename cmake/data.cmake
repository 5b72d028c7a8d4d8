# The program reads the folder "data" beside it: what the build generates, and through a link the rest of content/.
set(DATA_DIR ${PROJECT_BINARY_DIR}/data)
file(MAKE_DIRECTORY ${DATA_DIR})
file(RELATIVE_PATH content_from_data ${DATA_DIR} ${PROJECT_SOURCE_DIR}/content)
file(CREATE_LINK ${content_from_data} ${DATA_DIR}/content SYMBOLIC)

set(EDITION premium)
set(DEBUG_MODE false)
if(CLOUDBERRY_FREE_TO_PLAY)
    set(EDITION free_to_play)
endif()
if(CLOUDBERRY_DEBUG_MODE)
    set(DEBUG_MODE true)
endif()
configure_file(cmake/edition.json.in ${DATA_DIR}/templates/config/edition.json @ONLY)

# The baker itself knows what is up to date.
add_custom_target(data ALL COMMAND bake ${PROJECT_SOURCE_DIR}/content ${DATA_DIR} COMMENT "Baking art and tables")
add_dependencies(cloudberry data)

include(GNUInstallDirs)
set(INSTALLED_DATA ${CMAKE_INSTALL_DATADIR}/cloudberry)
install(TARGETS cloudberry)
install(DIRECTORY ${DATA_DIR}/ DESTINATION ${INSTALLED_DATA} REGEX "/data/content$" EXCLUDE)
install(DIRECTORY content DESTINATION ${INSTALLED_DATA} REGEX "/content/(art|tables)$" EXCLUDE)
install(FILES packaging/cloudberry.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/cloudberry.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
