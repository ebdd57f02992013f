// The invoice window's pick lists: the catalogue window filling them from catalogues of 254
// services, 254 inventoried items and 254 custom items (the most a list holds), and of half
// as many, and the invoice window shown, against showing the same window with empty lists.
#include "BenchHost.h"
#include "catalogue/CatalogueRecords.h"
#include "catalogue/frmServices.h"
#include "invoice/frmInvoice.h"
#include "platform/files/FileSystem.h"
#include "shell/Program.h"

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <functional>
#include <memory>

using namespace orvane;

namespace {

using bench::bestOf;

constexpr int RecordCount = 254;

struct Bench {
    explicit Bench(int recordCount)
    {
        RunOptions options;
        options.programFolder = dir.path();
        options.host = &host;
        program = std::make_unique<Program>(options);
        QByteArray services, items, custom;
        for (int n = 1; n <= recordCount; ++n) {
            // Names in no particular order, so that the sorted list has work to do.
            const int key = (n * 97) % recordCount;
            ServiceRecord s;
            s.Description = QStringLiteral("Service %1").arg(key);
            s.Charge = QStringLiteral("$%1.00").arg(n);
            services += s.encode();
            InventoryItemRecord i;
            i.Description = QStringLiteral("Item %1").arg(key);
            i.Category = QStringLiteral("Category %1").arg(n % 12);
            i.Price = Currency::fromUnits(n);
            i.DiscountPrice = Currency::fromUnits(n) - Currency::fromTenThousandths(5000);
            i.DiscountQty = n % 3 == 0 ? 10 : 0;
            items += i.encode();
            CustomItemRecord c;
            c.Description = QStringLiteral("Custom %1").arg(key);
            c.Price = Currency::fromUnits(n + 1);
            custom += c.encode();
        }
        for (const char* name : {"/Services.txt", "/OIInventoriedItems.txt", "/CustomItems.txt"})
            files.push_back(dir.path() + QString::fromLatin1(name));
        contents = {services, items, custom};
        writeCatalogues(true);
        program->frmInvoice().Show();
    }
    void writeCatalogues(bool full)
    {
        for (std::size_t i = 0; i < files.size(); ++i)
            fs::replaceFile(files[i], full ? contents[i] : QByteArray());
    }
    void fillAndShow()
    {
        frmServices& catalogue = program->frmServices();
        program->frmInvoice().Hide();
        catalogue.LoadServices();
        catalogue.LoadAdditionalItems();
        catalogue.LoadCustomItems();
        program->frmInvoice().Show();
    }

    QTemporaryDir dir;
    bench::BenchHost host;
    std::unique_ptr<Program> program;
    std::vector<QString> files;
    std::vector<QByteArray> contents;
};

std::unique_ptr<Bench> theBench;
int theRecordCount = 0;

// One program at a time, on catalogues of the size asked for.
Bench& bench(int recordCount = RecordCount)
{
    if (!theBench || theRecordCount != recordCount) {
        theBench.reset();
        theBench = std::make_unique<Bench>(recordCount);
        theRecordCount = recordCount;
    }
    return *theBench;
}

void BM_FillPickListsAndShow(benchmark::State& state)
{
    Bench& b = bench(int(state.range(0)));
    frmInvoice& invoice = b.program->frmInvoice();
    b.writeCatalogues(true);
    for (auto _ : state)
        b.fillAndShow();
    // The invoice window's own part: its six lists refilled from the texts the catalogue
    // window gives them, then shown.
    std::vector<QStringList> texts;
    for (int k = 0; k < 3; ++k) {
        for (ComboBox* list : {&invoice.cboDescription()(k), &invoice.cboPrice()(k)}) {
            QStringList entries;
            for (int i = 0; i < list->ListCount(); ++i)
                entries << list->List(i);
            texts.push_back(entries);
        }
    }
    const auto listsAndShow = [&](bool filled) {
        invoice.Hide();
        std::size_t t = 0;
        for (int k = 0; k < 3; ++k) {
            for (ComboBox* list : {&invoice.cboDescription()(k), &invoice.cboPrice()(k)}) {
                list->Clear();
                if (filled)
                    list->AddItems(texts[t]);
                ++t;
            }
        }
        invoice.Show();
    };
    const double listsFull = bestOf(20, [&] { listsAndShow(true); });
    const double listsEmpty = bestOf(20, [&] { listsAndShow(false); });
    state.counters["entries"] = double(texts[0].size() + texts[2].size() + texts[4].size());
    // The full road and its floor in turns, so that a change of the machine's load in the
    // meantime weighs on both alike; each timed road replaces lists of its own size, as a
    // reload does, after one untimed road that puts them there. Sixty rounds: on a shared
    // machine the least of twenty was often one lucky run of either road. The least times
    // are printed beside their ratio.
    double full = 1e9, empty = 1e9;
    for (int round = 0; round < 60; ++round) {
        b.writeCatalogues(true);
        b.fillAndShow();
        full = std::min(full, bestOf(1, [&] { b.fillAndShow(); }));
        b.writeCatalogues(false);
        b.fillAndShow();
        empty = std::min(empty, bestOf(1, [&] { b.fillAndShow(); }));
    }
    b.writeCatalogues(true);
    b.fillAndShow();
    state.counters["full_ms"] = full * 1000;
    state.counters["empty_ms"] = empty * 1000;
    state.counters["ratio_to_empty_lists"] = full / empty;
    state.counters["lists_ratio_to_empty"] = listsFull / listsEmpty;
}
BENCHMARK(BM_FillPickListsAndShow)->Arg(RecordCount / 2)->Arg(RecordCount)->Unit(benchmark::kMillisecond);

// Where the time of a fill goes, in milliseconds (best of ten).
void BM_FillParts(benchmark::State& state)
{
    Bench& b = bench();
    frmServices& catalogue = b.program->frmServices();
    for (auto _ : state)
        catalogue.LoadCustomItems();
    state.counters["services_ms"] = bestOf(10, [&] { catalogue.LoadServices(); }) * 1000;
    state.counters["items_ms"] = bestOf(10, [&] { catalogue.LoadAdditionalItems(); }) * 1000;
    state.counters["custom_ms"] = bestOf(10, [&] { catalogue.LoadCustomItems(); }) * 1000;
}
BENCHMARK(BM_FillParts)->Unit(benchmark::kMillisecond);


void BM_ShowWithEmptyLists(benchmark::State& state)
{
    Bench& b = bench();
    b.writeCatalogues(false);
    for (auto _ : state)
        b.fillAndShow();
    b.writeCatalogues(true);
}
BENCHMARK(BM_ShowWithEmptyLists)->Unit(benchmark::kMillisecond);

// The program goes before the application object.
const bool cleanedUp = bench::atEnd([] { theBench.reset(); });

} // namespace
