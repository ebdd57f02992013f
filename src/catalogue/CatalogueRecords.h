#pragma once

#include "platform/values/Currency.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace orvane {

// The data-file names of the three catalogue record files.
namespace CatalogueFiles {
inline const QString Services = QStringLiteral("/Services.txt");
inline const QString Items = QStringLiteral("/OIInventoriedItems.txt");
inline const QString Custom = QStringLiteral("/CustomItems.txt");
} // namespace CatalogueFiles

// The three catalogue record files. Text is kept as given; the codec pads and cuts it to
// the field, readers trim. Decoding into a record reuses the room of its texts, as the
// shared buffers are read record after record.

// Services.txt: 72 bytes.
struct ServiceRecord {
    static constexpr int Length = 72;

    QString Description;   // 60
    QString Charge;        // 10: the charge as currency text
    qint16 AllottedTime = 0;   // index into the time list

    QByteArray encode() const;
    static ServiceRecord decode(const QByteArray& bytes);
    static void decode(const QByteArray& bytes, ServiceRecord& into);
};

// OIInventoriedItems.txt: 104 bytes.
struct InventoryItemRecord {
    static constexpr int Length = 104;
    static constexpr int OnHandOffset = 86;   // posting lowers the count in place

    QString Description;   // 50: the key posting finds the item by
    QString Category;      // 20
    Currency Cost;
    Currency Price;
    qint16 OnHand = 0;
    Currency DiscountPrice;
    qint32 DiscountQty = 0;   // 0: no volume price
    qint16 ReorderAmount = 0;
    qint16 ReorderAt = 0;

    QByteArray encode() const;
    static InventoryItemRecord decode(const QByteArray& bytes);
    static void decode(const QByteArray& bytes, InventoryItemRecord& into);
};

// CustomItems.txt: 70 bytes.
struct CustomItemRecord {
    static constexpr int Length = 70;

    QString Description;   // 50
    Currency Price;
    Currency DiscountPrice;
    qint32 DiscountQty = 0;   // 0: no volume price

    QByteArray encode() const;
    static CustomItemRecord decode(const QByteArray& bytes);
    static void decode(const QByteArray& bytes, CustomItemRecord& into);
};

// The allotted times of services, 0:00 to 8:00 in quarter hours; a service stores the
// index of its entry.
namespace TimeList {
constexpr int Entries = 33;
QString entry(int index);
// The index of the entry with this text, -1 when none has it.
int indexOf(const QString& text);
// A stored index as the list can show it: 0 (never chosen) and anything below reads as
// 0:15, anything past the end as the last entry. Sibling programs write these files too.
int storedIndex(qint16 stored);
} // namespace TimeList

// The catalogue's program-wide variables: the record buffers, one per record type, shared
// by every reader and writer, and the volume-price tables of inventoried and custom items:
// elements 0 to n for a catalogue file of n records, element i for record i (the price-list
// entry at i - 1); element 0 unused. A units value of 0 means no volume price.
struct CatalogueTables {
    InventoryItemRecord ItemRec;
    ServiceRecord ServiceRec;
    CustomItemRecord CustomItemRec;
    std::vector<Currency> ItemVolumePrice{Currency()};
    std::vector<qint32> ItemVolumeUnits{0};
    std::vector<Currency> CustomVolumePrice{Currency()};
    std::vector<qint32> CustomVolumeUnits{0};
};

} // namespace orvane
