#pragma once

#include "database/AccessFile.h"

#include <QString>

class MessageService;

// The label database at `path` is an Access file from the program on
// Windows: asks whether to convert it, and does. True when a label database
// of this program is then at `path`; false when the user said no or the
// conversion failed, which has been told, and everything is as it was.
bool OfferAccessConversion(MessageService& messages, const QString& path, const MdbTools& tools = {});
