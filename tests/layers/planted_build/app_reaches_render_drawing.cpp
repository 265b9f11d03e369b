// Compiled with the program's include path: the chart's public header is found, the drawing's
// own header is not, so the build refuses the include.
#include "render/plot_chart.h"
#include "render/plot_drawing.h"
