# The bird model: float storage, keyboard input and the model step.
zelvani_unit_test(float32_test float32_test.cpp)
zelvani_unit_test(input_test input_test.cpp)
zelvani_unit_test(update_test update_test.cpp)
zelvani_unit_test(model_sequence_test model_sequence_test.cpp)
zelvani_unit_test(model_invariant_test model_invariant_test.cpp)
