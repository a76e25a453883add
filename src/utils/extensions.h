#pragma once

// Everything of Utils::Extensions that needs no scene or user interface.
#include "utils/number_extensions.h"
#include "utils/random_extensions.h"
#include "utils/round_to_even.h"
#include "utils/vector_extensions.h"
