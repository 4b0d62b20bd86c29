/*
 * Parses the embedded resource sources into one process-wide script and answers lookups by id from
 * it. The sources must be registered before the load. A new script is installed only after a
 * complete parse, so a failed load keeps the previous one. The pointers that the finders return
 * lead into the current script and must not be kept across a new installation.
 */
#include "platform/ui/ResourceScript.h"

#include "platform/ui/RcParser.h"

namespace {

std::vector<ResourceSource>& Embedded()
{
    static std::vector<ResourceSource> sources;
    return sources;
}

ResourceScript& Current()
{
    static ResourceScript script;
    return script;
}

template <typename Map>
const typename Map::mapped_type* Find(const Map& map, int id)
{
    auto it = map.find(id);
    return it == map.end() ? nullptr : &it->second;
}

} // namespace

// Where several controls share an id, the first in template order is found.
const ControlTemplate* DialogTemplate::FindControl(int controlId) const
{
    for (const ControlTemplate& control : controls) {
        if (control.id == controlId)
            return &control;
    }
    return nullptr;
}

void AfxRegisterEmbeddedResources(const ResourceSource* sources, int count)
{
    // Replaces the earlier list instead of adding to it.
    Embedded().assign(sources, sources + count);
}

BOOL AfxLoadResourceScript(CString* error)
{
    if (Embedded().empty()) {
        if (error)
            *error = "no resource script is embedded";
        return FALSE;
    }
    RcParser parser(Embedded());
    ResourceScript script;
    std::string problem;
    if (!parser.Parse(script, problem)) {
        if (error)
            *error = CString(problem);
        return FALSE;
    }
    AfxSetResourceScript(std::move(script));
    return TRUE;
}

void AfxSetResourceScript(ResourceScript script)
{
    Current() = std::move(script);
    // The string table is filled from the script's strings. Without clearing it first, ids that
    // the new script lacks would keep their old texts.
    AfxClearStringResources();
    for (const auto& [id, text] : Current().strings)
        AfxSetStringResource(id, text);
}

const ResourceScript& AfxGetResourceScript() { return Current(); }

const DialogTemplate* AfxFindDialogTemplate(int id) { return Find(Current().dialogs, id); }

const MenuTemplate* AfxFindMenuTemplate(int id) { return Find(Current().menus, id); }

const AcceleratorTable* AfxFindAcceleratorTable(int id) { return Find(Current().accelerators, id); }

const ToolbarTemplate* AfxFindToolbarTemplate(int id) { return Find(Current().toolbars, id); }
