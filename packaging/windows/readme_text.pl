#!/usr/bin/perl
# Writes sections of the Markdown README as the plain text of a README.txt for
# Windows: CRLF line ends, headings underlined, code blocks indented, inline
# code marks and pictures left out, links as their text.
# Usage: readme_text.pl README.md OUTPUT TITLE SECTION...
use strict;
use warnings;

my ($readme_path, $output_path, $title, @sections) = @ARGV;
die "usage: readme_text.pl README.md OUTPUT TITLE SECTION...\n" unless @sections;

open my $readme, '<:encoding(UTF-8)', $readme_path or die "$readme_path: $!\n";
my @lines = <$readme>;
close $readme;
chomp @lines;

sub underlined {
    my ($text, $mark) = @_;
    return ($text, $mark x length $text, '');
}

# The lines of the section under "## NAME", up to the next heading of its level.
sub section_lines {
    my ($name) = @_;
    my ($start) = grep { $lines[$_] eq "## $name" } 0 .. $#lines;
    defined $start or die "$readme_path: no section \"## $name\"\n";
    my $end = $start + 1;
    my $in_code = 0;
    for (; $end < @lines; $end++) {
        $in_code = !$in_code if $lines[$end] =~ /^```/;
        last if !$in_code && $lines[$end] =~ /^#{1,2} /;
    }
    return @lines[$start + 1 .. $end - 1];
}

sub plain_text {
    my ($line) = @_;
    $line =~ s/!\[[^\]]*\]\([^)]*\)//g;
    $line =~ s/\[([^\]]+)\]\((https?:[^)]+)\)/$1 ($2)/g;
    $line =~ s/\[([^\]]+)\]\([^)]+\)/$1/g;
    $line =~ s/\*\*([^*]+)\*\*/$1/g;
    $line =~ s/`([^`]*)`/$1/g;
    return $line;
}

my @text = underlined($title, '=');
for my $name (@sections) {
    push @text, underlined($name, '-');
    my $in_code = 0;
    for my $line (section_lines($name)) {
        if ($line =~ /^```/) {
            $in_code = !$in_code;
            next;
        }
        if ($in_code) {
            push @text, $line eq '' ? '' : "    $line";
        } elsif ($line =~ /^###\s+(.*)/) {
            push @text, underlined(plain_text($1), '~');
        } else {
            push @text, plain_text($line);
        }
    }
    push @text, '';
}

# One blank line between blocks, none at the end.
my $joined = join "\n", @text;
$joined =~ s/\n{3,}/\n\n/g;
$joined =~ s/\s+\z/\n/;
$joined =~ s/\n/\r\n/g;

open my $output, '>:raw:encoding(UTF-8)', $output_path or die "$output_path: $!\n";
print $output $joined;
close $output or die "$output_path: $!\n";
