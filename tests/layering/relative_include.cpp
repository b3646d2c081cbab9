// Found beside the including file whatever its target links: the check refuses it.
#include "../layout/SheetGeometry.h"
