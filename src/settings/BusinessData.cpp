/*
 * Moves the nine business values between their file, the program's company data and the setup
 * window's boxes, with one fixed order tying the three together.
 */
#include "settings/BusinessData.h"

#include "settings/SettingsFiles.h"
#include "settings/frmSetup.h"
#include "shell/Program.h"
#include "shell/DataContext.h"

namespace orvane::ApplicationRoutines {

namespace {
// The business values in the order of the file and of txtBusiness(0) to (8).
std::array<QString*, 9> businessValues(Program& p)
{
    // These point into the live company data, so writing through them changes it directly.
    // Swapping two entries would put values from existing files into the wrong fields.
    return {&p.data().company().CompanyName,  &p.data().company().CompanyAddress1, &p.data().company().CompanyAddress2,
            &p.data().company().CompanyAddress3, &p.data().company().CompanyAddress4, &p.data().company().CompanyZip,
            &p.data().company().CompanyPhone, &p.data().company().CompanyContact,  &p.data().company().CompanyTaxId};
}
} // namespace

void LoadBusinessData()
{
    const auto stored = settings::ReadBusinessData();
    if (!stored)
        return;
    const auto values = businessValues(program());
    for (std::size_t i = 0; i < values.size(); ++i)
        *values[i] = (*stored)[i];
    // The boxes are filled last, once the new values are in place.
    program().frmSetup().BuildBusiness();
}

void SaveBusinessData()
{
    frmSetup& setup = program().frmSetup();
    const auto values = businessValues(program());
    settings::BusinessValues line;
    for (std::size_t i = 0; i < values.size(); ++i) {
        *values[i] = setup.txtBusiness()(int(i)).Text();
        line[i] = *values[i];
    }
    settings::WriteBusinessData(line);
}

} // namespace orvane::ApplicationRoutines
