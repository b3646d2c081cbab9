// document/ links no library of layout/, so the header is not there to be found.
#include "layout/SheetGeometry.h"
