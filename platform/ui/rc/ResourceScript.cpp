/*
 * Keeps one list of embedded files and one current script for the process and answers lookups by
 * id from them. Registration has to come first: loading parses the registered files into a local
 * script, which then replaces the current one and refills the string table. The lookups return
 * pointers into the lists themselves, so a template pointer must not be kept across a change of
 * script.
 */
#include "platform/ui/rc/ResourceScript.h"

#include "platform/ui/rc/RcParser.h"

#include <cctype>
#include <string>

namespace {

std::vector<ResourceSource>& Embedded()
{
    // Built on first use, so registering from another file's static initializer works too.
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
    // Replaces any earlier list. Only the pointers to names and bytes are copied, so the caller's
    // data must stay alive.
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
    // Parsing fills a local script, so a failure leaves the current resources untouched.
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
    // Cleared first, otherwise ids that the new script lacks would keep their old text.
    AfxClearStringResources();
    for (const auto& [id, text] : Current().strings)
        AfxSetStringResource(id, text);
}

const ResourceScript& AfxGetResourceScript() { return Current(); }

const ResourceSource* AfxFindEmbeddedFile(const char* name)
{
    std::string wanted(name ? name : "");
    // Both slash kinds count, so "res\Logo.BMP" finds "images/logo.bmp"; the first match wins.
    size_t cut = wanted.find_last_of("/\\");
    if (cut != std::string::npos)
        wanted = wanted.substr(cut + 1);
    auto lower = [](std::string s) {
        for (char& c : s)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    for (const ResourceSource& source : Embedded()) {
        std::string base(source.name);
        size_t slash = base.find_last_of("/\\");
        if (slash != std::string::npos)
            base = base.substr(slash + 1);
        if (lower(base) == lower(wanted))
            return &source;
    }
    return nullptr;
}

const DialogTemplate* AfxFindDialogTemplate(int id) { return Find(Current().dialogs, id); }

const MenuTemplate* AfxFindMenuTemplate(int id) { return Find(Current().menus, id); }

const AcceleratorTable* AfxFindAcceleratorTable(int id) { return Find(Current().accelerators, id); }

const ToolbarTemplate* AfxFindToolbarTemplate(int id) { return Find(Current().toolbars, id); }
