// Stands in for the digitizer in the hand-off tests. Run in the program
// folder, it records its arguments in `stand_in_argv` (one a line) and
// whether a `dt_temp` was there when it started in `stand_in_saw_dt_temp`;
// then it copies `stand_in_points` to `dt_temp` and `stand_in_idioma` to
// `idioma` when those exist, as a user saving there would.
#include <filesystem>
#include <fstream>

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    {
        std::ofstream out("stand_in_argv", std::ios::binary);
        for (int i = 0; i < argc; ++i)
            out << argv[i] << '\n';
    }
    std::ofstream("stand_in_saw_dt_temp", std::ios::binary) << (fs::exists("dt_temp") ? 1 : 0) << '\n';
    std::error_code error;
    if (fs::exists("stand_in_points"))
        fs::copy_file("stand_in_points", "dt_temp", fs::copy_options::overwrite_existing, error);
    if (fs::exists("stand_in_idioma"))
        fs::copy_file("stand_in_idioma", "idioma", fs::copy_options::overwrite_existing, error);
    return error ? 1 : 0;
}
