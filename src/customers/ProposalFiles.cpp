#include "customers/ProposalFiles.h"

#include "platform/RuntimeError.h"
#include "platform/files/FileSystem.h"
#include "platform/files/FileTable.h"
#include "shell/CommonDiskRoutines.h"
#include "shell/DataContext.h"

namespace orvane::ProposalFiles {

QStringList ListProposalFiles()
{
    return fs::listFiles(CommonDiskRoutines::DataFilePath(Folder), QStringLiteral("*.txt"));
}

std::optional<Proposal> ReadProposal(const QString& fileName)
{
    FileTable& files = dataContext().files();
    const int number = files.freeFile();
    Proposal proposal;
    try {
        files.openInput(number, CommonDiskRoutines::DataFilePath(Folder + QLatin1Char('/') + fileName));
        for (QString& value : proposal.values) {
            if (files.eof(number))
                break;
            value = files.inputText(number);
        }
    } catch (const RuntimeError& error) {
        // A file that ends early has given what it holds; any other error means the
        // file cannot be read.
        if (error.number() == RuntimeError::InputPastEndOfFile) {
            files.close(number);
            return proposal;
        }
        if (files.isOpen(number))
            files.close(number);
        return std::nullopt;
    }
    files.close(number);
    return proposal;
}

std::vector<Proposal> LoadProposals()
{
    std::vector<Proposal> proposals;
    for (const QString& name : ListProposalFiles()) {
        if (std::optional<Proposal> proposal = ReadProposal(name))
            proposals.push_back(std::move(*proposal));
    }
    return proposals;
}

} // namespace orvane::ProposalFiles
