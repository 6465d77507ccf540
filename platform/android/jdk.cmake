# Finds the JDK whose headers the glue compiles against and whose libjvm the
# tests run in, and sets QUELLORA_JDK_FOUND. Debian has no default-java link
# that FindJNI would try, so without JAVA_HOME the JDK owning the javac on
# PATH is used. -DCMAKE_DISABLE_FIND_PACKAGE_JNI=ON builds without one.
if(NOT JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME} AND NOT CMAKE_DISABLE_FIND_PACKAGE_JNI)
  find_program(QUELLORA_JAVAC javac)
  if(QUELLORA_JAVAC)
    file(REAL_PATH ${QUELLORA_JAVAC} _quellora_javac)
    cmake_path(GET _quellora_javac PARENT_PATH _quellora_jdk_bin)
    cmake_path(GET _quellora_jdk_bin PARENT_PATH _quellora_jdk)
    set(JAVA_HOME ${_quellora_jdk} CACHE PATH "JDK for the Android glue and its tests")
  endif()
endif()
# Only jni.h and libjvm are needed; asking for no component would also demand AWT.
find_package(JNI COMPONENTS JVM)
set(QUELLORA_JDK_FOUND ${JNI_FOUND})
