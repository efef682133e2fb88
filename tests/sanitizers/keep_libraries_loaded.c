/* Preloaded into the tests of the sanitizer build: shared libraries stay mapped until the process
 * ends, so that a leak report can name the library a leak comes from (an unloaded library shows as
 * "<unknown module>"), and memory that an unloaded library still pointed to is not taken for a leak.
 * Linked into every program of the ThreadSanitizer build too, which stops a program that unloads a
 * library one of its suppressions names. */
int dlclose(void *handle)
{
    (void)handle;
    return 0;
}
