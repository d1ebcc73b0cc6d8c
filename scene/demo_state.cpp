/*
 * Looks up a mode's highest phase; mode 5 takes the default, 3.
 */
#include "scene/demo_state.h"

int lastPhase(int mode) {
    switch (mode) {
        case 1:
            return 5;
        case 2:
            return 4;
        case 3:
            return 7;
        case 4:
            return 5;
        default:
            return 3;
    }
}
