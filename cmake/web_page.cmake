# Run after the browser build links (cmake -P): writes the page into the site folder with the sizes of
# the files it loads, so its progress can count them whatever encoding a server sends them in.
#   -DSOURCE=index.html -DSITE=<site folder>
file(SIZE ${SITE}/tokentown.wasm wasm_bytes)
file(SIZE ${SITE}/tokentown.data data_bytes)
file(READ ${SOURCE} page)
string(REPLACE "@TT_WASM_BYTES@" "${wasm_bytes}" page "${page}")
string(REPLACE "@TT_DATA_BYTES@" "${data_bytes}" page "${page}")
file(WRITE ${SITE}/index.html "${page}")
