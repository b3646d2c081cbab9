#include "platform/BoxText.h"

// One pass each: QString::replace moves the rest of the string again for every
// thousand or so matches, which is quadratic over millions of short lines.
QString ToBoxText(const QString& stored)
{
    if (!stored.contains(u'\r'))
        return stored;
    QString t(stored.size(), Qt::Uninitialized);
    QChar* out = t.data();
    const QChar* in = stored.constData();
    const QChar* const end = in + stored.size();
    while (in != end) {
        if (*in == u'\r') {
            *out++ = u'\n';
            if (++in != end && *in == u'\n')
                ++in;
        } else {
            *out++ = *in++;
        }
    }
    t.truncate(out - t.constData());
    return t;
}

QString FromBoxText(const QString& typed)
{
    const qsizetype lineEnds = typed.count(u'\n');
    if (lineEnds == 0)
        return typed;
    QString t(typed.size() + lineEnds, Qt::Uninitialized);
    QChar* out = t.data();
    for (const QChar c : typed) {
        if (c == u'\n')
            *out++ = u'\r';
        *out++ = c;
    }
    return t;
}

QString FromBoxText(const QString& typed, const QString& shown, const QString& stored)
{
    return typed == shown ? stored : FromBoxText(typed);
}
