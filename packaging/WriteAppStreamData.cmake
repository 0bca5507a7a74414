# Writes the AppStream data OUT from its template IN for the homepage HOMEPAGE (a http(s) URL,
# or empty): with a homepage, the data names it and lists the screenshots by their URLs below
# it, at HOMEPAGE/screenshots/NAME, where the packager publishes the installed copies
# (share/drillbook/screenshots); AppStream takes a screenshot by such a URL only, so without a
# homepage the data has no screenshots. Included by packaging/CMakeLists.txt, or run on its own
# with cmake -DIN=... -DOUT=... -DHOMEPAGE=... -P.

# The screenshots packaging/take-screenshots.sh takes, the first the default one, and their
# captions.
set(DRILLBOOK_SCREENSHOTS set-selection.png question.png)
set(DRILLBOOK_SCREENSHOT_CAPTIONS "The sample lesson's question sets, to choose one"
  "A question of the sample lesson, its three answers and the speech panel")

set(DRILLBOOK_APPSTREAM_HOMEPAGE "")
set(DRILLBOOK_APPSTREAM_SCREENSHOTS "")
if(HOMEPAGE)
  set(DRILLBOOK_APPSTREAM_HOMEPAGE "<url type=\"homepage\">${HOMEPAGE}</url>")
  string(REGEX REPLACE "/+$" "" base "${HOMEPAGE}")
  set(DRILLBOOK_APPSTREAM_SCREENSHOTS "<screenshots>")
  set(type " type=\"default\"")
  foreach(name caption IN ZIP_LISTS DRILLBOOK_SCREENSHOTS DRILLBOOK_SCREENSHOT_CAPTIONS)
    string(APPEND DRILLBOOK_APPSTREAM_SCREENSHOTS "
    <screenshot${type}>
      <caption>${caption}</caption>
      <image>${base}/screenshots/${name}</image>
    </screenshot>")
    set(type "")
  endforeach()
  string(APPEND DRILLBOOK_APPSTREAM_SCREENSHOTS "\n  </screenshots>")
endif()
configure_file(${IN} ${OUT} @ONLY)
