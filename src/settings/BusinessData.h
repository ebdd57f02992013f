#pragma once

// The business data: the program-wide CompanyName ... CompanyTaxId and their file.
namespace orvane::ApplicationRoutines {

// Reads MyBusinessData.txt into the business data and fills the setup window's business
// boxes; nothing changes when the file is missing or damaged.
void LoadBusinessData();

// Takes the setup window's business boxes into the business data and writes the file.
// A failed write raises the RuntimeError; the old file then stays as it was.
void SaveBusinessData();

} // namespace orvane::ApplicationRoutines
