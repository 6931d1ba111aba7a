// One simulated workstation of the load harness; started by load::simulate.
#include "WorkstationSimulator.h"

int main(int argc, char **argv)
{
    return load::runWorkstation(argc, argv);
}
