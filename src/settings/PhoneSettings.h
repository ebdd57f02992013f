#pragma once

// The modem search and the phone and caller-id settings (Phone.txt, CallID.txt).
namespace orvane::ApplicationRoutines {

// Milliseconds the search waits for any modem to answer its probe, all ports together.
constexpr int ModemAnswerWaitMs = 400;

// Runs the modem search, then reads the phone and caller-id settings into the program's
// variables and the setup window's boxes.
void LoadPhoneSettings();

// Starts the search for a modem and returns: every port that opens is probed with "AT", all
// at once, beside the user interface, and the lowest-numbered port that answers is taken;
// that port is left open on the dialer's serial control with caller id switched on. No
// answer: port 1, reported in the dialer's status text. The result lands when the search
// ends; whatever needs the modem waits for it first.
void DetectModem();

// Returns once the modem search has ended (at most its wait); at once when none runs.
void WaitForModemSearch();

void LoadCallerIdSetting();

// Both raise the RuntimeError of a failed write; the old file then stays as it was.
void SavePhoneSettings();
void SaveCallerIdSetting();

} // namespace orvane::ApplicationRoutines
