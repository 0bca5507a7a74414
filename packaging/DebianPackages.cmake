# cpack -G DEB: the three packages of the install components, as Debian's policy splits a
# library: libdrillbook0, libdrillbook-dev and drillbook.
set(DRILLBOOK_VERSION_DEPENDS "(= ${PROJECT_VERSION})")

set(CPACK_PACKAGE_NAME drillbook)
set(CPACK_PACKAGE_VENDOR "The Drillbook developers")
set(CPACK_PACKAGE_CONTACT "${DRILLBOOK_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${DRILLBOOK_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${DRILLBOOK_HOMEPAGE}")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL library sdk runtime)
# Without a maintainer no package is made (cpack says why).
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/CPackChecks.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/CPackChecks.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/CPackChecks.cmake)

# libdrillbook0: the component and its modules. Its shlibs entry, and the ldconfig trigger
# that a library in the public library folder needs.
set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME libdrillbook0)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libs)
set(CPACK_COMPONENT_LIBRARY_DESCRIPTION "drill component for language learners' hosts
Drillbook runs question-and-answer drills with sounds, spoken answers and voice
recording in a window inside a Qt 6 host application. This package holds the
component libdrillbook, which a host loads at run time, and its modules: the
intro video player, the speech recogniser's engine and the sound player.")
# What a lesson's intro video may need beyond what the sample needs: MP4 and H.264.
set(CPACK_DEBIAN_LIBRARY_PACKAGE_RECOMMENDS
  "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-libav")
# Its exported symbols, each with the version that brought it (the shlibs entry for tools that
# read no symbols file).
configure_file(shlibs.in ${CMAKE_CURRENT_BINARY_DIR}/control/shlibs @ONLY)
configure_file(symbols ${CMAKE_CURRENT_BINARY_DIR}/control/symbols COPYONLY)
configure_file(triggers ${CMAKE_CURRENT_BINARY_DIR}/control/triggers COPYONLY)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_BINARY_DIR}/control/shlibs
  ${CMAKE_CURRENT_BINARY_DIR}/control/symbols ${CMAKE_CURRENT_BINARY_DIR}/control/triggers)

# libdrillbook-dev: what a host developer builds against.
set(CPACK_DEBIAN_SDK_PACKAGE_NAME libdrillbook-dev)
set(CPACK_DEBIAN_SDK_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_SDK_PACKAGE_DEPENDS "libdrillbook0 ${DRILLBOOK_VERSION_DEPENDS}")
set(CPACK_COMPONENT_SDK_DESCRIPTION "drill component for language learners' hosts - development files
Drillbook runs question-and-answer drills with sounds, spoken answers and voice
recording in a window inside a Qt 6 host application. This package holds what
a host is built against: the headers, the lesson folder library, the CMake
package and the pkg-config file, and an example host.")

# drillbook: the programs and the sample lesson. The sample's intro video (WebM, VP8) plays
# with GStreamer's base and good plugins, its questions are spoken in English to the
# recogniser.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME drillbook)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION education)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS "libdrillbook0 ${DRILLBOOK_VERSION_DEPENDS}, \
gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, pocketsphinx-en-us")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_RECOMMENDS "pulseaudio | pipewire-pulse")
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION "question-and-answer drill tool for language learners
Drillbook runs question-and-answer drills with sounds, spoken answers and voice
recording. This package holds drillbook-host, a host that opens a lesson
folder, with a sample lesson; the lesson checker drillbook-lint; and the
lesson maker drillbook-make-lesson.")

configure_file(${CMAKE_CURRENT_SOURCE_DIR}/FinishDebianPackages.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/FinishDebianPackages.cmake @ONLY)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_BINARY_DIR}/FinishDebianPackages.cmake)

set(CPACK_GENERATOR DEB)
include(CPack)
