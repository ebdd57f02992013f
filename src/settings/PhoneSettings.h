#pragma once

// The modem search and the phone and caller-id settings (Phone.txt, CallID.txt).
namespace orvane::ApplicationRoutines {

// Milliseconds the search waits for any modem to answer its probe, all ports together.
constexpr int ModemAnswerWaitMs = 400;

// Runs the modem search, then reads the phone and caller-id settings into the program's
// variables and the setup window's boxes.
void LoadPhoneSettings();

// Probes every port that opens with "AT", all at once, and takes the lowest-numbered port
// that answers; that port is left open on the dialer's serial control with caller id
// switched on. No answer: port 1, reported in the dialer's status text.
void DetectModem();

void LoadCallerIdSetting();

// Both raise the RuntimeError of a failed write; the old file then stays as it was.
void SavePhoneSettings();
void SaveCallerIdSetting();

} // namespace orvane::ApplicationRoutines
