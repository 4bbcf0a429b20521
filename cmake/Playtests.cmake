# The tests that play the whole game. The sanitizer presets play less of it, being far slower.
function(halvorn_playtest name)
    add_test(NAME play_${name} COMMAND halvorn-playtest ${ARGN})
endfunction()

if(HALVORN_SANITIZERS MATCHES "thread")
    halvorn_playtest(busy_fight --until level-won --frames 6000 --invulnerable --players 2 --workers 3)
elseif(HALVORN_SANITIZERS)
    halvorn_playtest(part_of_a_level --until level-won --frames 6000 --invulnerable)
    halvorn_playtest(monkey_in_the_menu --until menu --monkey 3000 --seed 2)
    halvorn_playtest(monkey_in_a_fight --until fight --monkey 4000 --seed 3)
else()
    halvorn_playtest(a_whole_run --until run-won --invulnerable)
    halvorn_playtest(a_lost_run --until game-over --difficulty hard --seed 2)
    foreach(input keyboard pad touch)
        halvorn_playtest(a_level_by_${input} --until level-won --invulnerable --input ${input} --seed 3)
    endforeach()
    halvorn_playtest(a_newcomer_through_the_hints --until game-over --newcomer --frames 4000 --seed 4)
    halvorn_playtest(four_players --until level-won --invulnerable --players 4 --rejoin --seed 4)
    halvorn_playtest(with_pictures --until fight --monkey 600 --shots ${PROJECT_BINARY_DIR}/shots)

    set(whole ${PROJECT_SOURCE_DIR}/tests/whole)
    add_test(NAME play_one_seed_twice COMMAND ${whole}/repeatable $<TARGET_FILE:halvorn-playtest>)
    add_test(NAME play_in_a_window
        COMMAND xvfb-run --auto-servernum "--server-args=-screen 0 1280x720x24" ${whole}/window $<TARGET_FILE:halvorn>)
    add_test(NAME benchmarks COMMAND halvorn-bench)
    # With workers every run is another fight, and a path that allocates is found only by luck. With none a seed is
    # one fight, so each of these finds the same paths every time. The whole fight is played, so that a failure here is
    # seen again by running the same command. Seeds 59 and 742 each take a path that none of the others takes.
    foreach(seed RANGE 2 37)
        list(APPEND worst_frame_seeds ${seed})
    endforeach()
    list(APPEND worst_frame_seeds 59 742)
    foreach(seed ${worst_frame_seeds})
        add_test(NAME worst_frame_seed_${seed} COMMAND halvorn-bench --seed=${seed} --benchmark_filter=^WorstFrame/0/)
    endforeach()
    add_test(NAME content_check COMMAND halvorn-viewer --check)
    set_tests_properties(play_a_whole_run play_in_a_window PROPERTIES COST 100)
endif()
