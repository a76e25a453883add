#pragma once

// Everything of Utils::Utils.
#include "utils/default_number_text.h"
#include "utils/enum_values.h"
#include "utils/number_text.h"
#include "utils/random_on_unit_circle.h"
#include "utils/time_text.h"
