#pragma once

// Everything the reactive module offers, in one include.
#include "engine/reactive/disposable.h"
#include "engine/reactive/observable.h"
#include "engine/reactive/reactive_property.h"
#include "engine/reactive/subject.h"
