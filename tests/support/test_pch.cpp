// Compiles the tests' precompiled header; holds nothing of its own.
