// The code of the resource test library: one exported function, so that tests can find the
// library by an address inside it and look the function up by name.
extern "C" __attribute__((visibility("default"))) int VogResourceTestAnchor() { return 42; }
