// Whether the program is a prerelease; built once for each kind of program.

namespace Cv {

bool prereleaseBuild();

bool prereleaseBuild()
{
    return CANTOVIA_PRERELEASE_BUILD;
}

}  // namespace Cv
