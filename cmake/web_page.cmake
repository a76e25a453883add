# Run after the browser build links (cmake -P), to finish the site folder:
#   -DSOURCE_DIR=<the page's sources> -DSITE=<site folder> [-DBROTLI=<brotli>] [-DGZIP=<gzip>]
# - index.html with the sizes of the files it loads, so its progress can count them whatever encoding a
#   server sends them in;
# - the web app manifest, and the service worker with the content hash of every file it keeps;
# - beside every file a .br and a .gz, compressed once here, for servers that send them as they are
#   (scripts/web/static_server.mjs does, with Content-Encoding).
file(SIZE ${SITE}/tokentown.wasm wasm_bytes)
file(SIZE ${SITE}/tokentown.data data_bytes)
file(READ ${SOURCE_DIR}/index.html page)
string(REPLACE "@TT_WASM_BYTES@" "${wasm_bytes}" page "${page}")
string(REPLACE "@TT_DATA_BYTES@" "${data_bytes}" page "${page}")
file(WRITE ${SITE}/index.html "${page}")
configure_file(${SOURCE_DIR}/manifest.webmanifest ${SITE}/manifest.webmanifest COPYONLY)

set(kept index.html tokentown.js tokentown.wasm tokentown.data manifest.webmanifest favicon.svg icon-192.png icon-512.png)
set(entries)
set(all_hashes)
foreach(name ${kept})
  if(NOT EXISTS ${SITE}/${name})
    message(FATAL_ERROR "${SITE}/${name} is missing")
  endif()
  file(SHA256 ${SITE}/${name} hash)
  string(SUBSTRING ${hash} 0 16 short)
  list(APPEND entries "\"${name}\": \"${short}\"")
  string(APPEND all_hashes ${hash})
endforeach()
list(JOIN entries ", " files_json)
string(SHA256 site_hash "${all_hashes}")
string(SUBSTRING ${site_hash} 0 16 site_hash)
file(READ ${SOURCE_DIR}/sw.js worker)
string(REPLACE "@TT_SITE_FILES@" "{${files_json}}" worker "${worker}")
string(REPLACE "@TT_SITE_HASH@" "${site_hash}" worker "${worker}")
file(WRITE ${SITE}/sw.js "${worker}")

foreach(name ${kept} sw.js)
  if(name MATCHES "\\.png$")
    continue()  # compressed already
  endif()
  if(BROTLI)
    execute_process(COMMAND ${BROTLI} --force --best --output=${SITE}/${name}.br ${SITE}/${name} RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "brotli failed on ${SITE}/${name}")
    endif()
  endif()
  if(GZIP)
    execute_process(COMMAND ${GZIP} --best --no-name --stdout ${SITE}/${name} OUTPUT_FILE ${SITE}/${name}.gz RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "gzip failed on ${SITE}/${name}")
    endif()
  endif()
endforeach()
