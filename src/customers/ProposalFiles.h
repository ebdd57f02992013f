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

// The names of the proposal files: "*.txt" without regard to case, sorted by name without
// regard to case; files in subfolders are not proposals.
QStringList ListProposalFiles();

// The first eleven values of one proposal file; values the file does not hold read as
// empty. Nothing when the file cannot be read.
std::optional<Proposal> ReadProposal(const QString& fileName);

// Every proposal that can be read, in listing order; a file that cannot be read is left out.
std::vector<Proposal> LoadProposals();

} // namespace orvane::ProposalFiles
