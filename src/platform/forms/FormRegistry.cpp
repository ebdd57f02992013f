#include "platform/forms/FormRegistry.h"

#include "platform/forms/Form.h"

#include <algorithm>

namespace orvane {

void FormRegistry::unloadAll()
{
    if (m_unloadingAll)
        return;
    m_unloadingAll = true;
    // A handler that fails must not leave every later unloadAll() refused.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_unloadingAll};
    // A handler may load or unload other windows meanwhile: take the newest each time,
    // and skip one that refused to go.
    std::vector<Form*> refused;
    for (;;) {
        Form* newest = nullptr;
        for (auto it = m_loaded.rbegin(); it != m_loaded.rend(); ++it) {
            if (std::find(refused.begin(), refused.end(), *it) == refused.end()) {
                newest = *it;
                break;
            }
        }
        if (!newest)
            break;
        newest->Unload();
        if (newest->isLoaded())
            refused.push_back(newest);
    }
}

bool FormRegistry::beginExit()
{
    if (m_exitStarted)
        return false;
    m_exitStarted = true;
    return true;
}

void FormRegistry::loading(Form* form)
{
    m_loaded.push_back(form);
}

void FormRegistry::unloaded(Form* form)
{
    m_loaded.erase(std::remove(m_loaded.begin(), m_loaded.end(), form), m_loaded.end());
    if (m_active == form)
        m_active = nullptr;
}

void FormRegistry::forget(Form* form)
{
    unloaded(form);
    if (m_activeWindow == form)
        m_activeWindow = nullptr;
}

} // namespace orvane
