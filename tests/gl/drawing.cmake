# Pixels of the built-in font, the bird and the text overlay.
zelvani_gl_test(text_draw_test text_draw_test.cpp)
zelvani_gl_test(bird_draw_pixels_test bird_draw_pixels_test.cpp)
zelvani_gl_test(overlay_pixels_test overlay_pixels_test.cpp)
