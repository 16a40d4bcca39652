find_package(X11 REQUIRED)
if(NOT TARGET X11::Xtst)
  message(FATAL_ERROR "whole-program tests need libXtst (Debian: libxtst-dev)")
endif()

add_executable(program_test
  program_main.cpp
  program_fixture.cpp
  x_driver.cpp
  frame_reader.cpp
  frame_reader_test.cpp
  model_step.cpp
  trajectory.cpp
  window_test.cpp
  display_loss_test.cpp
  flight_test.cpp
  spark_test.cpp
  focus_test.cpp
  storm_test.cpp)
target_link_libraries(program_test PRIVATE zelvani_core platform_record test_xserver test_png X11::X11
                      X11::Xtst GTest::gtest)
add_dependencies(program_test zelvani)

# Each test starts its own Xvfb, so they run in parallel.
function(zelvani_program_test name filter)
  add_test(NAME program.${name} COMMAND program_test --gtest_filter=${filter} $<TARGET_FILE:zelvani>)
  set_tests_properties(program.${name} PROPERTIES TIMEOUT 90 ${ARGN})
  # Preloading the driver would reach Xvfb too; valgrind covers the program's leaks instead.
  if(ZELVANI_SANITIZE)
    set_tests_properties(program.${name} PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  endif()
endfunction()

zelvani_program_test(window ProgramTest.WindowIsTitledFixedSizeAndCentred)
zelvani_program_test(close_request ProgramTest.CloseRequestLeavesTheLoopRunning)
zelvani_program_test(escape_then_focus ProgramTest.EscapeFollowedByAFocusChangeIsDropped)
foreach(way tapped held betweenFrames duringKeyTraffic)
  zelvani_program_test(escape_${way} Ways/EscapeTest.EndsWithStatusZero/${way})
endforeach()
foreach(signal SIGINT SIGTERM)
  zelvani_program_test(signal_${signal} Signals/SignalTest.EndsTheProcess/${signal})
endforeach()
foreach(case unset serverNotRunning waylandOnly waylandOnlyNoRuntimeFolder waylandSocketDead
        serverNotRunningWaylandSocketDead)
  zelvani_program_test(no_display_${case} Cases/NoDisplayTest.SaysWhyAndFails/${case})
endforeach()
foreach(folder noRuntimeFolder socketDead)
  zelvani_program_test(stale_wayland_${folder} Folders/StaleWaylandTest.RunsOnTheXDisplayQuietly/${folder})
endforeach()
foreach(moment windowShown firstFrame settled keysHeld stalledInPresent randomOffsets)
  foreach(signal Kill Term)
    zelvani_program_test(display_loss_${moment}${signal}
                         Losses/DisplayLossTest.EndsAtOnceSayingSo/${moment}${signal})
  endforeach()
endforeach()
zelvani_program_test(first_frame ProgramTest.FirstFrameShowsTheStartValuesThenTheBirdSettles)
zelvani_program_test(z_alone ProgramTest.ZHeldAloneCountsTo35WithoutLift)
zelvani_program_test(both_keys ProgramTest.BothKeysRaiseTheBirdUntilTiredAndReleasedItFallsBack)
foreach(case heldThroughALongAbsence heldThroughABriefAbsence pressedWhileAway heldAsTheWindowOpens
             escapeHeldAsTheWindowOpens letGoWhileAway letGoAndPressedAgainWithTheArrival
             pressedWithTheArrival)
  zelvani_program_test(focus_${case} Changes/FocusTest.KeyDownAtTheChangeCountsOnlyWhenPressedAgain/${case})
endforeach()
foreach(file valid missing empty notAnImage truncated lyingHeader unreadable directory fifo
             hugeFile hugeImage)
  zelvani_program_test(spark_${file} Files/SparkTest.RunIsTheSame/${file})
endforeach()
zelvani_program_test(key_places ProgramTest.FlapKeysAreKeyPlacesWhateverTheLayoutAndShift)
zelvani_program_test(storm ProgramTest.KeyStormKeepsThePaceAndTheRanges LABELS storm)
zelvani_program_test(frame_reader "*FrameReader*")
