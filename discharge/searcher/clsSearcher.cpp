/*
 * Resolves typed text to a code and description, first by a direct query and then, if that does
 * not settle it, by a modal pick list. Each public search supplies its caption, messages and two
 * queries to one common routine, which stores the chosen entry in the session and reports whether
 * there was one. The result accessors read that same session entry, so a search that returns false
 * leaves the previous result in place, and callers must test the return value first.
 */
#include "clsSearcher.h"

#include "ErrorBox.h"
#include "MessageBox.h"
#include "Session.h"
#include "frmSearcher.h"
#include "searcher_queries.h"

namespace discharge {

namespace {

// The searches fill this by position, so a new or reordered field changes the meaning of their
// initialiser lists.
struct Search
{
    QString caption;
    // Shown when the direct look-up finds nothing; empty opens the pick list instead.
    QString noneText;
    // Several direct hits settle it on the first (a code looked up, not a name).
    bool firstOfSeveral = false;
};

void take(const CodeEntry &entry)
{
    core::Session &s = core::session();
    s.SearcherCode = entry.Code;
    s.SearcherDescription = entry.Description;
}

// The loader and the criteria must be set before Form_Load, which already runs the first query. An
// exception from that query leaves this function before the dialog is shown, and the session entry
// stays untouched.
bool pick(QWidget *parent, const Search &search, const QString &typed, frmSearcher::Loader loader)
{
    frmSearcher dialog(parent);
    dialog.setSearchCaption(search.caption);
    dialog.setCriteria(typed);
    dialog.setLoader(std::move(loader));
    dialog.Form_Load();
    ui::execModal(dialog);
    if (!dialog.Valid())
        return false;
    take({dialog.Code(), dialog.Description()});
    return true;
}

// The steps every search takes: the direct look-up (skipped when it is not asked for), then the pick list.
bool run(QWidget *parent, const Search &search, const QString &typed, bool lookUpFirst,
         const std::function<QList<CodeEntry>(db::Connection &)> &direct,
         const std::function<QList<QStringList>(db::Connection &, const QString &)> &rows)
{
    // Stays false unless an entry was taken, so a failed query, a message or a cancelled list all
    // return false.
    bool found = false;
    ui::attempt(parent, [&] {
        db::Connection &c = core::connection();
        if (lookUpFirst) {
            const QList<CodeEntry> hits = direct(c);
            // With two hits, a vessel search goes on to the pick list, whereas a membership search
            // takes the first.
            if (hits.size() == 1 || (search.firstOfSeveral && !hits.isEmpty())) {
                take(hits.first());
                found = true;
                return;
            }
            if (hits.isEmpty() && !search.noneText.isEmpty()) {
                ui::showMessage(parent, search.noneText, QStringLiteral("Notification"), ui::Icon::Critical);
                return;
            }
        }
        // The connection is captured by reference because the modal dialog ends before this block
        // does; the loader can therefore be run again for each new search text while the list is
        // open.
        found = pick(parent, search, typed, [&c, rows](const QString &text) { return rows(c, text); });
    });
    return found;
}

} // namespace

QString clsSearcher::Code() const
{
    return core::session().SearcherCode;
}

QString clsSearcher::Description() const
{
    return core::session().SearcherDescription;
}

bool clsSearcher::SearchAdmissionType(const QString &typed, QWidget *parent)
{
    return run(parent, {QStringLiteral("Admission Types"), QStringLiteral("Invalid code.")}, typed, true,
               [&](db::Connection &c) { return admissionTypes(c, typed); }, admissionTypeRows);
}

bool clsSearcher::SearchVessel(const QString &typed, QWidget *parent)
{
    // The list loader ignores its search text, so pressing Enter in the dialog lists all vessels
    // again.
    return run(parent, {QStringLiteral("Vessels"), QStringLiteral("Invalid code.")}, typed, true,
               [&](db::Connection &c) { return vesselsNamed(c, typed); },
               [](db::Connection &c, const QString &) { return vesselRows(c); });
}

bool clsSearcher::SearchHospital(const QString &typed, QWidget *parent)
{
    // Empty text skips the direct look-up and with it the "No record found." message, so the list
    // opens straight away.
    return run(parent, {QStringLiteral("Hospitals"), QStringLiteral("No record found.")}, typed, !typed.isEmpty(),
               [&](db::Connection &c) { return hospitalsNamed(c, typed); }, hospitalRows);
}

bool clsSearcher::SearchMembership(const QString &typed, QWidget *parent)
{
    // The empty message lets an unknown code fall through to the list, where the same text is then
    // searched for in the descriptions.
    return run(parent, {QStringLiteral("PHIC Membership"), QString(), true}, typed, !typed.isEmpty(),
               [&](db::Connection &c) { return activeMembership(c, typed); }, membershipRows);
}

clsSearcher &RecordSearcher()
{
    static clsSearcher searcher;
    return searcher;
}

} // namespace discharge
