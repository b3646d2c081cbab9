#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <functional>
#include <optional>
#include <vector>

// A TrueType face cut down to the glyphs a document uses, for embedding in a
// PDF. Glyphs are numbered anew from 0 (.notdef) in the order of their old
// numbers; composite glyphs bring their components along.
struct FontSubset {
    QByteArray program;             // an sfnt with glyf outlines, ready for /FontFile2
    std::vector<quint16> oldGlyph;  // new glyph number -> glyph number in the face
    std::vector<quint16> advance;   // new glyph number -> advance width in font units
    int unitsPerEm = 1000;
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // the face's bounding box
    int ascent = 0, descent = 0;
    int capHeight = 0;
    int italicAngle = 0;  // degrees
    bool fixedPitch = false;

    // The new number of a glyph of the face, -1 if the subset lacks it.
    int newGlyph(quint16 old) const;
};

// Reads a table of the face by its four-letter tag; empty when the face has none.
using FontTableReader = std::function<QByteArray(const char* tag)>;

// How FreeType reads a face's style (OS/2 fsSelection, else head macStyle):
// what decides whether Qt makes up bold or italic for it.
struct FaceStyle {
    bool bold = false;
    bool italic = false;
    bool fixedPitch = false;
    int weightClass = 400;
};
FaceStyle ReadFaceStyle(const FontTableReader& table);

// The subset holding `used` (glyph numbers of the face, in any order, repeats
// allowed). Nullopt when the face has no TrueType outlines (CFF, bitmaps only),
// is a variable face, or its tables do not hold together: the caller then embeds it some other way.
std::optional<FontSubset> SubsetTrueTypeFont(const FontTableReader& table, const std::vector<quint16>& used);
