# The Debian package (`make package`, or cpack in the build folder): the
# files of the install rules, under /usr, with the shared-library
# dependencies that dpkg-shlibdeps finds in the binaries. No maintainer
# scripts: nothing needs to run when the package is installed or removed
# (dpkg's triggers update the icon cache, the desktop database and man-db).
set(NUVOLAR_PACKAGE_MAINTAINER "The Nuvolar project <maintainers@users.noreply.c-seed-3619e371.example>"
  CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nuvolar)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${NUVOLAR_PACKAGE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Packages hold stripped binaries; the build's own stay as they are.
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The libraries the program opens at run time rather than links, which
# dpkg-shlibdeps cannot see: libsodium (the master password) and GLib's GIO
# (installed applications, default applications of documents), which is
# part of libglib2.0-0. CPack adds the shlibdeps ones to these.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsodium23, libglib2.0-0")
# Not library dependencies: the fonts the bar's classic look is measured
# in, and what the session script uses (a session bus when the display
# manager gives none, a window manager, xprop to see it is ready).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, dbus-daemon, openbox | x-window-manager, x11-utils")
# The first line is the synopsis; CPack indents the others, and an empty
# line becomes the " ." that separates paragraphs.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "desktop launch bar with a Start menu, for X11
Nuvolar, the Nuvolar Launch Panel, is a launch bar along the bottom of the
screen: a Start button with a cascading menu of program groups, a Run
dialog with a history, shutdown, restart and reboot commands, a clock and a
free-resources gauge. The bar stays above every window and slides out of
sight when the pointer leaves it.

It runs inside an existing desktop session, or as the shell of an X session
of its own that display managers offer as Nuvolar. A site-wide
configuration in /etc/xdg/nuvolar gives new users a prepared Start menu.")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)
