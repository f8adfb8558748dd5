# The sample plan and its pictures in docs/ (SAMPLE.PLN, screen.png, printout.png), drawn
# by the program itself from a key script and written on demand, never by hand:
#   build/default/roomwise_sample_gen docs
# A test (tests/tools/sample_plan_test.cpp) keeps docs/SAMPLE.PLN what the script makes.
# It is small, so the build makes it every time and it keeps up with the program.
add_executable(roomwise_sample_gen tools/sample_gen.cpp)
target_link_libraries(roomwise_sample_gen PRIVATE roomwise_core)
