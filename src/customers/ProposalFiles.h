#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

// The proposals that the sibling proposal program leaves in OrvaneProposals: this system
// reads the first eleven values of each (Write-format text) and nothing else.
namespace orvane::ProposalFiles {

inline const QString Folder = QStringLiteral("/OrvaneProposals");

struct Proposal {
    enum Value { Number, Amount, CreatedOn, AcctNo, Customer, Street, Address2, City, State, Zip,
                 Telephone, ValueCount };
    std::array<QString, ValueCount> values;

    const QString& operator[](Value v) const { return values[std::size_t(v)]; }
};

// The first eleven values of one proposal file of the folder; values the file does not
// hold read as empty. Nothing when the file cannot be read, holds no value at all (an
// empty file), or is not text (a value holds a control character, which the proposal
// program never writes), or when the name is not one file name of the folder.
std::optional<Proposal> ReadProposal(const QString& fileName);

struct Listing {
    std::vector<Proposal> proposals;   // in listing order
    QStringList unreadable;            // the files left out
};

// Every proposal that can be read, from the files "*.txt" of the folder (without regard to
// case, sorted by name without regard to case; files in subfolders are not proposals).
Listing LoadProposals();

// The one message that names the files a listing left out.
QString UnreadableMessage(const QStringList& files);

} // namespace orvane::ProposalFiles
