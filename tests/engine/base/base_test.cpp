#include "support/runtime_test.h"
