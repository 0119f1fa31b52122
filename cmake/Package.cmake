# The Debian package: `cpack -G DEB --config BUILD/CPackConfig.cmake` after a
# build packs what `cmake --install` installs, with the dependencies that
# dpkg-shlibdeps finds in the executables.
set(CPACK_PACKAGE_NAME kestrel)
set(CPACK_PACKAGE_VENDOR "KESTREL maintainers")
set(CPACK_PACKAGE_CONTACT "KESTREL maintainers <maintainers@users.noreply.c-seed-5836546f.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "map of an amateur packet-radio network")
set(CPACK_PACKAGE_INSTALL_DIRECTORY kestrel)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The extended description; CPack puts the synopsis above it and turns an
# empty line into the paragraph mark.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "KESTREL reads a list of digipeaters (digimap.dat) and shows the network on
a 640x480, 16-colour map of western and central Europe: every digipeater
marked by node kind, the interlinks, a digipeater found by call or by
frequency, the route with the fewest hops between two digipeaters, six
zoom regions, and the digipeaters under a mouse click.

The package holds the window program with its menu entry, kestrel-headless
(the same program driven by a script), and the list maintainers' tools:
kestrel-check (the list's mistakes), kestrel-route (routes, reach and weak
points), kestrel-chart (a chart to print, as PDF, SVG or PNG),
kestrel-export (GeoJSON, KML, CSV) and kestrel-import (a spreadsheet back
into a list), with a sample network.")
# The charts name DejaVu Sans; without it fontconfig draws them in another face.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-dejavu-core)
set(CPACK_GENERATOR DEB)
include(CPack)
