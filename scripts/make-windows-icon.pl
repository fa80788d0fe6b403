#!/usr/bin/perl
# Writes the program's Windows icon, a 32x32 icon of 16 colours (the standard
# Windows palette), from its 32x32 XPM. Every colour of the XPM must be one of
# the palette's; "None" is transparent.
# Usage: make-windows-icon.pl [XPM [ICO]]
# (defaults: qt/aethervane-viewer.xpm and win32/aethervane-viewer.ico)
use strict;
use warnings;
use File::Basename qw(dirname);

my $source = dirname(__FILE__) . '/..';
my $xpm_path = shift // "$source/qt/aethervane-viewer.xpm";
my $ico_path = shift // "$source/win32/aethervane-viewer.ico";

my @palette = qw(000000 800000 008000 808000 000080 800080 008080 C0C0C0
                 808080 FF0000 00FF00 FFFF00 0000FF FF00FF 00FFFF FFFFFF);
my %palette_index = map { $palette[$_] => $_ } 0 .. $#palette;

open my $xpm, '<', $xpm_path or die "$xpm_path: $!\n";
my @strings = map { /"([^"]*)"/ ? $1 : () } <$xpm>;
close $xpm;

my ($width, $height, $colour_count, $chars_per_pixel) = split ' ', shift @strings;
die "$xpm_path: not a 32x32 image of one character a pixel\n"
    unless $width == 32 && $height == 32 && $chars_per_pixel == 1;

# Each key: its palette index, or undef for a transparent pixel.
my %colour;
for (splice @strings, 0, $colour_count) {
    my ($key, $value) = /^(.)\s+c\s+(\S+)/ or die "$xpm_path: cannot read the colour line \"$_\"\n";
    if ($value eq 'None') {
        $colour{$key} = undef;
    } else {
        $value =~ s/^#//;
        exists $palette_index{uc $value} or die "$xpm_path: colour #$value is not in the 16-colour palette\n";
        $colour{$key} = $palette_index{uc $value};
    }
}
die "$xpm_path: expected $height rows\n" unless @strings == $height;

# The bitmap's rows run from the bottom up: 4 bits a pixel, left pixel in the
# high nibble; then the transparency mask, 1 bit a pixel, set where transparent.
my ($pixels, $mask) = ('', '');
for my $row (reverse @strings) {
    die "$xpm_path: row \"$row\" is not $width pixels\n" unless length $row == $width;
    my ($nibbles, $bits) = ('', '');
    for my $key (split //, $row) {
        exists $colour{$key} or die "$xpm_path: pixel \"$key\" has no colour\n";
        my $index = $colour{$key};
        $nibbles .= sprintf '%x', $index // 0;
        $bits .= defined $index ? '0' : '1';
    }
    $pixels .= pack 'H*', $nibbles;
    $mask .= pack 'B*', $bits;
}

my $palette_bytes = join '', map { pack 'C4', reverse(unpack 'C3', pack 'H6', $_), 0 } @palette;
my $bitmap = pack('VVVvvVVVVVV', 40, $width, 2 * $height, 1, 4, 0, length($pixels) + length($mask), 0, 0, 16, 0)
    . $palette_bytes . $pixels . $mask;
my $directory = pack('vvv', 0, 1, 1) . pack('CCCCvvVV', $width, $height, 16, 0, 1, 4, length $bitmap, 22);

open my $ico, '>:raw', $ico_path or die "$ico_path: $!\n";
print $ico $directory, $bitmap;
close $ico or die "$ico_path: $!\n";
