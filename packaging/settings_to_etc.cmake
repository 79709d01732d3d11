# Run by CPack on its staging folder before it builds the package: the settings file moves to
# the configuration folder, where the package keeps it as a conffile, and a link beside the
# program points to it.
set(stage ${CPACK_TEMPORARY_DIRECTORY})
set(beside_program ${stage}${CPACK_PEIZHI_INSTALL_DIR}/peizhi.cnf)
if(NOT EXISTS ${beside_program} OR IS_SYMLINK ${beside_program})
  message(FATAL_ERROR "settings_to_etc: no settings file at ${beside_program}")
endif()
file(MAKE_DIRECTORY ${stage}${CPACK_PEIZHI_SETTINGS_DIR})
file(RENAME ${beside_program} ${stage}${CPACK_PEIZHI_SETTINGS_DIR}/peizhi.cnf)
file(CREATE_LINK ${CPACK_PEIZHI_SETTINGS_DIR}/peizhi.cnf ${beside_program} SYMBOLIC)
