# The page's test (tests/web/): the web build served from 127.0.0.1 and driven in Debian's
# chromium, held against this build's program run with the same keys on the headless
# back-end. It needs the web build (`bash .ci/web build`, the web preset) and skips while
# there is none. The sanitized build leaves it to the normal one.
set(ROOMWISE_WEB_BUILD_DIR ${CMAKE_CURRENT_SOURCE_DIR}/build/web CACHE PATH
  "The web preset's build folder, which the page's test serves")
if(NOT ROOMWISE_SANITIZE)
  add_test(NAME web.page
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/web/run.sh ${ROOMWISE_WEB_BUILD_DIR}
            $<TARGET_FILE:roomwise_key_replay> $<TARGET_FILE:roomwise>
            ${CMAKE_CURRENT_SOURCE_DIR}/docs/SAMPLE.PLN)
  # Alone, so that its figures are not those of a machine busy with other tests.
  set_tests_properties(web.page PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77 RUN_SERIAL TRUE)
endif()
