# The Java classes the JNI tests load into a real virtual machine, compiled with the JDK that the
# engine's JNI backend was built against.
if(TOLVANE_JNI)
  file(GLOB_RECURSE TOLVANE_JAVA_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.java)
  set(TOLVANE_JAVA_TEST_CLASSES ${CMAKE_CURRENT_BINARY_DIR}/java-classes)
  add_custom_command(
    OUTPUT ${TOLVANE_JAVA_TEST_CLASSES}/compiled
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${TOLVANE_JAVA_TEST_CLASSES}
    COMMAND ${Java_JAVAC_EXECUTABLE} -nowarn -encoding UTF-8 -d ${TOLVANE_JAVA_TEST_CLASSES} ${TOLVANE_JAVA_TEST_SOURCES}
    COMMAND ${CMAKE_COMMAND} -E touch ${TOLVANE_JAVA_TEST_CLASSES}/compiled
    DEPENDS ${TOLVANE_JAVA_TEST_SOURCES}
    COMMENT "Compiling the Java test classes")
  add_custom_target(tolvane_java_test_classes DEPENDS ${TOLVANE_JAVA_TEST_CLASSES}/compiled)
  add_dependencies(tolvane_tests tolvane_java_test_classes)
  target_compile_definitions(tolvane_tests PRIVATE TOLVANE_JAVA_TEST_CLASSES="${TOLVANE_JAVA_TEST_CLASSES}")
endif()
