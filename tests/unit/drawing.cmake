# The font table, and the calls the bird drawing and the text overlay make.
zelvani_unit_test(font_glyphs_test font_glyphs_test.cpp)
zelvani_unit_test(bird_draw_calls_test bird_draw_calls_test.cpp)
zelvani_unit_test(overlay_text_test overlay_text_test.cpp)
