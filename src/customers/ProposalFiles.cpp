/*
 * Turns the text files of the proposal folder into Proposal records and sorts out the files that
 * give none. LoadProposals lists the folder and hands each name to ReadProposal, which reads the
 * values in order through the file table of the data context. isProposal then judges the result,
 * so a file that reads without error can still be refused. Refused names are gathered in the
 * listing for UnreadableMessage.
 */
#include "customers/ProposalFiles.h"

#include "platform/RuntimeError.h"
#include "platform/files/Cp1252.h"
#include "platform/files/FileTable.h"
#include "platform/files/SafeName.h"
#include "shell/CommonDiskRoutines.h"
#include "shell/DataContext.h"

#include <algorithm>

namespace orvane::ProposalFiles {

namespace {

// What a file gave makes no proposal: nothing at all, or bytes that are not text.
bool isProposal(const Proposal& proposal)
{
    const auto& values = proposal.values;
    if (std::all_of(values.begin(), values.end(), [](const QString& v) { return v.isEmpty(); }))
        return false;
    return std::none_of(values.begin(), values.end(), [](const QString& v) {
        return std::any_of(v.begin(), v.end(), isControlCharacter);
    });
}

} // namespace

std::optional<Proposal> ReadProposal(const QString& fileName)
{
    // Checked before the name is joined to the folder path, so a refused name never reaches the
    // file table.
    if (!isSafeFileName(fileName))
        return std::nullopt;
    FileTable& files = dataContext().files();
    const int number = files.freeFile();
    Proposal proposal;
    try {
        files.openInput(number, CommonDiskRoutines::DataFilePath(Folder + QLatin1Char('/') + fileName));
        for (QString& value : proposal.values) {
            // A file of four values ends the loop here and leaves the other entries as empty
            // strings.
            if (files.eof(number))
                break;
            value = files.inputText(number);
        }
        files.close(number);
    } catch (const RuntimeError& error) {
        // openInput itself may have thrown, and then there is nothing to close.
        if (files.isOpen(number))
            files.close(number);
        // A file that ends early has given what it holds; any other error means the
        // file cannot be read.
        if (error.number() != RuntimeError::InputPastEndOfFile)
            return std::nullopt;
    }
    if (!isProposal(proposal))
        return std::nullopt;
    return proposal;
}

Listing LoadProposals()
{
    CommonDiskRoutines::DataFileListing found = CommonDiskRoutines::ListDataFiles({Folder, "*.txt"});
    Listing listing;
    // Names the folder listing held back come first; files that ReadProposal refuses are added
    // behind them.
    listing.unreadable = std::move(found.unsafe);
    for (const QString& name : found.files) {
        if (std::optional<Proposal> proposal = ReadProposal(name))
            listing.proposals.push_back(std::move(*proposal));
        else
            listing.unreadable << name;
    }
    return listing;
}

QString UnreadableMessage(const QStringList& files)
{
    return QStringLiteral("These proposals cannot be read and are left out of the list:\r\n")
        + files.join(QStringLiteral("\r\n"));
}

} // namespace orvane::ProposalFiles
