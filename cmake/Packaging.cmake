# The Debian package, built by `cpack -G DEB` in a Release build (./kovra.sh package). It holds
# what `cmake --install` lays out, below /usr.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kovrapage)
set(CPACK_PACKAGE_VENDOR KovraSystems)
set(CPACK_PACKAGE_CONTACT "KovraSystems <kovrapage@kovrasystems.example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL https://kovrasystems.example.org/)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turn a text document into a small web publication")
# The summary is the synopsis line; this is the extended description below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "KovraPage opens a text, RTF, PDF or word-processor document as plain text,
lets you mark it up with HTML tags, lays it out into pages and publishes it
as a frameset with navigation frames, ready to upload. kovrapage-publish
does the same from the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_STRIP_FILES ON)

# dpkg-shlibdeps adds the libraries the programs link (libqt6core6, libqt6gui6, libqt6widgets6,
# the C++ runtime); the platform plugins are loaded, not linked, so they are named here. The
# window's texts are measured to fit in Carlito and DejaVu Sans, and Qt's own dialogs speak the
# chosen language with Qt's translations.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, fonts-crosextra-carlito, fonts-dejavu-core, qt6-translations-l10n")
# Without these the programs still start: PDF and word-processor documents cannot be opened,
# publications and folders are not opened on the desktop, the buttons lose their pictures.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "poppler-utils, libreoffice-writer-nogui | libreoffice-writer, xdg-utils, adwaita-icon-theme")

include(CPack)
