#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Windows-1252, the code page of every data file. Our own table, both ways.
namespace orvane {

// A character the code page cannot hold becomes "?", one per character (also for a
// character outside the Basic Multilingual Plane).
QByteArray encodeCp1252(const QString& text);
// The five bytes the code page leaves undefined (0x81 0x8D 0x8F 0x90 0x9D) decode to the
// control characters of the same number, so that they survive a round trip.
QString decodeCp1252(const QByteArray& bytes);
QString decodeCp1252(const char* bytes, qsizetype length);
// A C0 control, DEL, or a C1 control (what the undefined bytes decode to): no text that a
// person typed holds one, so a value that does came from a file that is not text.
bool isControlCharacter(QChar c);
// Appends the decoded bytes to text, for building one text from several fields.
void appendCp1252(QString& text, QByteArrayView bytes);
// Replaces text with the decoded bytes in the room text already has: decoding field after
// field into the same QString allocates nothing once it is wide enough.
void assignCp1252(QString& text, QByteArrayView bytes);

} // namespace orvane
