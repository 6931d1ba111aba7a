// Supplies one linkable function that takes nothing and returns zero.
int piece() { return 0; }
