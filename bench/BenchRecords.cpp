// A scan of a record file (4,096 records and a full file of 32,767, each of 328 bytes, the
// size of a customer record) through Get and the record codec, against a plain read of the
// same bytes.
#include "platform/files/FileSystem.h"
#include "platform/files/FileTable.h"
#include "platform/files/RecordCodec.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <iterator>
#include <map>
#include <memory>

using namespace orvane;

namespace {

constexpr int RecordLength = 328;
constexpr int TextWidths[] = {10, 40, 40, 40, 30, 2, 10, 20, 20, 50, 30};

QByteArray makeRecord(int n)
{
    const QString number = QString::number(n);
    const QString texts[] = {
        QStringLiteral("A") + number, QStringLiteral("Customer Name ") + number,
        QStringLiteral("%1 Main Street").arg(n), QStringLiteral("Suite 100"),
        QStringLiteral("Springfield"), QStringLiteral("IL"), QStringLiteral("62701"),
        QStringLiteral("(217) 555-0100"), QString(), QStringLiteral("customer%1@example.com").arg(n),
        QStringLiteral("Jane Doe"),
    };
    RecordWriter w(RecordLength);
    for (int i = 0; i < 11; ++i)
        w.fixedString(texts[i], TextWidths[i]);
    w.int16(static_cast<qint16>(n % 3)).int16(30);
    w.int32(n).int32(n * 7);
    w.currency(qint64(n) * 12345);
    w.date(45000.0 + n % 365);
    w.boolean(n % 2 == 0);
    w.int16(1).int16(2).int16(3);
    return w.bytes();
}

struct DataFile {
    explicit DataFile(int records)
    {
        path = dir.filePath(QStringLiteral("CustomerData.txt"));
        QByteArray all;
        all.reserve(qsizetype(RecordLength) * records);
        for (int n = 1; n <= records; ++n)
            all += makeRecord(n);
        fs::replaceFile(path, all);
    }
    QTemporaryDir dir;
    QString path;
};

// The file of that many records, made once.
const QString& dataFile(int records)
{
    static std::map<int, std::unique_ptr<DataFile>> files;
    std::unique_ptr<DataFile>& file = files[records];
    if (!file)
        file = std::make_unique<DataFile>(records);
    return file->path;
}

// Text fields decoded into QStrings reused from record to record, as every reader of the
// program decodes them, or only taken as views of the record's bytes, decoding nothing (a
// lower bound for the record layer, not a way the program reads).
enum class Texts { Views, ReusedStrings };

template <Texts mode> qint64 scanRecords(const QString& path)
{
    FileTable files;
    const int count = static_cast<int>(std::lround(double(fs::fileLength(path)) / RecordLength));
    const int n = files.freeFile();
    files.openRandom(n, path, RecordLength);
    qint64 sum = 0;
    // The buffers a reader of the whole file reuses from record to record.
    QByteArray bytes;
    QString texts[std::size(TextWidths)];
    for (int record = 1; record <= count; ++record) {
        files.get(n, record, bytes);
        RecordReader r(bytes);
        for (size_t i = 0; i < std::size(TextWidths); ++i) {
            if constexpr (mode == Texts::Views) {
                const QByteArrayView text = r.fixedBytes(TextWidths[i]);
                sum += text.size() + text.front();
            } else {
                r.fixedString(TextWidths[i], texts[i]);
                sum += texts[i].size() + texts[i].front().unicode();
            }
        }
        sum += r.int16() + r.int16() + r.int32() + r.int32() + r.currency();
        sum += static_cast<qint64>(r.date()) + r.boolean() + r.int16() + r.int16() + r.int16();
    }
    files.close(n);
    return sum;
}

// Get alone: every record read, its bytes touched, nothing decoded.
qint64 getRecords(const QString& path)
{
    FileTable files;
    const int count = static_cast<int>(std::lround(double(fs::fileLength(path)) / RecordLength));
    const int n = files.freeFile();
    files.openRandom(n, path, RecordLength);
    qint64 sum = 0;
    QByteArray bytes;
    for (int record = 1; record <= count; ++record) {
        files.get(n, record, bytes);
        sum += bytes.back();
    }
    files.close(n);
    return sum;
}

qint64 plainRead(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = f.readAll();
    return bytes.size() + static_cast<unsigned char>(bytes.back());
}

template <typename F> double bestSeconds(F&& work, int runs)
{
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(work());
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

template <Texts mode> void scanBenchmark(benchmark::State& state)
{
    const int RecordCount = int(state.range(0));
    const QString& path = dataFile(RecordCount);
    for (auto _ : state)
        benchmark::DoNotOptimize(scanRecords<mode>(path));
    state.SetItemsProcessed(state.iterations() * RecordCount);
    state.SetBytesProcessed(state.iterations() * RecordCount * RecordLength);
    // Best against best, so that noise on a shared machine does not decide the ratio.
    const double scan = bestSeconds([&] { return scanRecords<mode>(path); }, 10);
    const double plain = bestSeconds([&] { return plainRead(path); }, 10);
    state.counters["ratio_to_plain_read"] = scan / plain;
}
// Get and decode, the way the program reads a record file: texts into strings.
void BM_GetAndDecodeEveryRecord(benchmark::State& state) { scanBenchmark<Texts::ReusedStrings>(state); }
BENCHMARK(BM_GetAndDecodeEveryRecord)->Arg(4096)->Arg(32767)->Unit(benchmark::kMillisecond);

// Get and the numbers decoded, the texts only viewed as bytes: no text decoding at all.
void BM_GetAndViewTextsUndecoded(benchmark::State& state) { scanBenchmark<Texts::Views>(state); }
BENCHMARK(BM_GetAndViewTextsUndecoded)->Arg(4096)->Arg(32767)->Unit(benchmark::kMillisecond);

void BM_GetEveryRecord(benchmark::State& state)
{
    const int RecordCount = int(state.range(0));
    const QString& path = dataFile(RecordCount);
    for (auto _ : state)
        benchmark::DoNotOptimize(getRecords(path));
    state.SetItemsProcessed(state.iterations() * RecordCount);
    const double get = bestSeconds([&] { return getRecords(path); }, 10);
    const double plain = bestSeconds([&] { return plainRead(path); }, 10);
    state.counters["ratio_to_plain_read"] = get / plain;
}
BENCHMARK(BM_GetEveryRecord)->Arg(4096)->Arg(32767)->Unit(benchmark::kMillisecond);

void BM_PlainRead(benchmark::State& state)
{
    const int RecordCount = int(state.range(0));
    const QString& path = dataFile(RecordCount);
    for (auto _ : state)
        benchmark::DoNotOptimize(plainRead(path));
    state.SetBytesProcessed(state.iterations() * RecordCount * RecordLength);
}
BENCHMARK(BM_PlainRead)->Arg(4096)->Arg(32767)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
