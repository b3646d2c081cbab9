// The encoding of a text that is neither UTF-8 nor marked by a BOM, through uchardet.
#include "tracks/Readers.h"

#include <memory>
#include <uchardet/uchardet.h>

namespace Tracks::Readers {

QString GuessCharset(const QByteArray& bytes)
{
    const std::unique_ptr<std::remove_pointer_t<uchardet_t>, decltype(&uchardet_delete)> u(uchardet_new(),
                                                                                           uchardet_delete);
    if (!u)
        return QString();
    // A track list's first 64 KiB tell as much as all of it.
    if (uchardet_handle_data(u.get(), bytes.constData(), size_t(std::min<qsizetype>(bytes.size(), 65536))) != 0)
        return QString();
    uchardet_data_end(u.get());
    const char* name = uchardet_get_charset(u.get());
    return name ? QString::fromLatin1(name) : QString();
}

}  // namespace Tracks::Readers
