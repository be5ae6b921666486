// Older name of render_log.h, kept while tests still include it.
#pragma once

#include "render/render_log.h"
